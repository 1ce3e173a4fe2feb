/*
 * Keeps a copy of each message shown, then gives the oldest scripted answer; with none queued, the
 * message's buttons decide the answer.
 */
#include "fw/core/recordingmessagesink.h"

namespace fw {

Answer RecordingMessageSink::show(const Message& message) {
    m_messages.push_back(message);
    if (!m_script.empty()) {
        const Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
    return SafeAnswer(message.buttons);
}

QStringList RecordingMessageSink::texts() const {
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

} // namespace fw
