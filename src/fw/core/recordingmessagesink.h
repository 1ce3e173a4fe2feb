#pragma once

#include "messagesink.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace fw {

// Records every message and answers from a script; once the script is used up it
// answers like the fallback sink (OK, No or Cancel). For tests.
class RecordingMessageSink : public MessageSink {
public:
    Answer show(const Message& message) override;

    void script(Answer answer) { m_script.push_back(answer); }
    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    bool empty() const { return m_messages.empty(); }
    void clear() { m_messages.clear(); }
    // Drops the answers not given yet.
    void clearScript() { m_script.clear(); }

private:
    std::vector<Message> m_messages;
    std::deque<Answer> m_script;
};

} // namespace fw
