/*
 * Turns a Message into a modal QMessageBox and the button that ended it back into an Answer.
 * show() lets makeBox() build the box, runs it and hands the pressed button to answerFor(). The
 * two halves depend on each other: makeBox() names an escape button for each button set it
 * handles, and show() falls back on that button when none was clicked.
 */
#include "fw/ui/messageboxsink.h"

#include <QApplication>

namespace fw {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    // A value that matches no case shows the box without an icon.
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxSink::makeBox(const Message& message, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(message.caption);
    box->setText(message.text);
    // Without this Qt guesses the format, and a message holding "<b>" could lose those characters
    // to markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(boxIcon(message.icon));
    switch (message.buttons) {
    case Buttons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return box;
}

Answer MessageBoxSink::answerFor(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // OK lands here, and so does any value that is not Yes, No or Cancel.
    default:
        return Answer::Ok;
    }
}

Answer MessageBoxSink::show(const Message& message) {
    // activeWindow() is null while no window of the program is active; the box then has no parent,
    // and exec() still makes it modal.
    std::unique_ptr<QMessageBox> box = makeBox(message, QApplication::activeWindow());
    box->exec();
    const auto pressed = box->standardButton(box->clickedButton());
    if (pressed == QMessageBox::NoButton) // closed without a button: the escape choice
        return answerFor(box->standardButton(box->escapeButton()));
    return answerFor(pressed);
}

} // namespace fw
