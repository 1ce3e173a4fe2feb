#pragma once

#include "fw/core/fileprompter.h"

#include <deque>
#include <vector>

namespace testsupport {

// Answers file boxes from a script (an empty answer, or none left, is Cancel) and keeps the
// requests.
class FakePrompter : public fw::FilePrompter {
public:
    QString prompt(const Request& request) override {
        requests.push_back(request);
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<QString> answers;
    std::vector<Request> requests;
};

} // namespace testsupport
