/*
 * Routes messages to one process-wide sink. ShowMessage adds the application title as caption and
 * calls whichever sink is current, the installed one or a stderr fallback that answers through
 * SafeAnswer.
 */
#include "fw/core/messagesink.h"

#include <cstdio>

namespace fw {

namespace {

// Without a display nobody can answer, so take the choice that changes nothing.
class FallbackSink : public MessageSink {
public:
    Answer show(const Message& message) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.caption), qPrintable(message.text));
        return SafeAnswer(message.buttons);
    }
};

MessageSink* g_sink = nullptr;

// A function-local static is built on first use, so the title can be read or set even during
// static initialization.
QString& title() {
    static QString t; // the program sets its own at start

    return t;
}

} // namespace

// The fallback lives until program exit, so the reference stays valid when nothing is installed.
MessageSink& MessageSink::current() {
    static FallbackSink fallback;
    return g_sink ? *g_sink : fallback;
}

MessageSink* MessageSink::install(MessageSink* sink) {
    MessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

QString MessageSink::applicationTitle() {
    return title();
}
void MessageSink::setApplicationTitle(const QString& t) {
    title() = t;
}

Answer SafeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    // Reached only by a value outside the enumerators.
    return Answer::Ok;
}

Answer ShowMessage(const QString& text, Icon icon, Buttons buttons) {
    return MessageSink::current().show(
        Message{text, icon, buttons, MessageSink::applicationTitle()});
}

} // namespace fw
