/*
 * Appends one entry per call to m_requests, in call order, with id 0 or a null widget where the
 * call has none; popup's position is not kept.
 */
#include "fw/ui/recordinghelpservice.h"

namespace fw {

void RecordingHelpService::popup(quint32 contextId, QWidget* widget, const QPoint&) {
    m_requests.push_back({Request::Kind::Popup, contextId, widget});
}

void RecordingHelpService::showTopic(quint32 contextId) {
    m_requests.push_back({Request::Kind::Topic, contextId, nullptr});
}

void RecordingHelpService::showContents() {
    m_requests.push_back({Request::Kind::Contents, 0, nullptr});
}

void RecordingHelpService::showUsingHelp() {
    m_requests.push_back({Request::Kind::UsingHelp, 0, nullptr});
}

} // namespace fw
