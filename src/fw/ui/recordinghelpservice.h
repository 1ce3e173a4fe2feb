#pragma once

#include "fw/ui/helpservice.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace fw {

// Records every help request instead of showing it. For tests.
class RecordingHelpService : public HelpService {
public:
    struct Request {
        enum class Kind { Popup, Topic, Contents, UsingHelp };
        Kind kind;
        quint32 contextId = 0;    // Popup and Topic
        QPointer<QWidget> widget; // Popup
    };

    void popup(quint32 contextId, QWidget* widget, const QPoint& globalPos) override;
    void showTopic(quint32 contextId) override;
    void showContents() override;
    void showUsingHelp() override;

    const std::vector<Request>& requests() const { return m_requests; }
    bool empty() const { return m_requests.empty(); }
    // The last request; only when not empty().
    const Request& last() const { return m_requests.back(); }
    void clear() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};

} // namespace fw
