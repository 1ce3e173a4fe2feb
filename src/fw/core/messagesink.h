#pragma once

#include <QString>

namespace fw {

enum class Icon { None, Stop, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString caption;
};

// Shows a message and returns the button the user chose. The program installs one that
// draws a message box; tests install a recorder with scripted answers.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual Answer show(const Message& message) = 0;

    // The sink in use (never null): the installed one, or a fallback that writes to
    // stderr and answers OK, No or Cancel (the choice that changes nothing).
    static MessageSink& current();
    // Not owned; pass nullptr to return to the fallback. Returns the previous one.
    static MessageSink* install(MessageSink* sink);

    // Caption of every message: the application title.
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);
};

// The answer that changes nothing: OK, No or Cancel (Cancel where there is one).
Answer SafeAnswer(Buttons buttons);

// Shows text with the application title as caption through the current sink.
Answer ShowMessage(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok);

// Installs a sink for the lifetime of the guard and puts the previous one back.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : m_previous(MessageSink::install(&sink)) {}
    ~ScopedMessageSink() { MessageSink::install(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};

} // namespace fw
