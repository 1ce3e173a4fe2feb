#pragma once

#include "fw/core/commandmap.h"
#include "fw/core/document.h"
#include "fw/core/view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace uitest {

// Who took which command, in order.
using Log = std::vector<std::string>;

// A document whose commands, close answer and life are visible to the test.
class TestDoc : public fw::Document {
public:
    fw::CommandMap commands;
    bool refuseClose = false;
    int canCloseAsked = 0;
    int* destroyed = nullptr; // counts destructions when set

    ~TestDoc() override {
        if (destroyed)
            ++*destroyed;
    }
    bool OnCommand(int id) override { return commands.dispatch(id); }
    bool OnUpdateCommand(fw::CommandState& s) override { return commands.update(s); }
    bool CanCloseFrame(fw::Frame* frame) override {
        ++canCloseAsked;
        return !refuseClose && fw::Document::CanCloseFrame(frame);
    }
};

// A view widget with a command table.
class TestView : public QWidget, public fw::View {
public:
    fw::CommandMap commands;
    int updates = 0;

    bool OnCommand(int id) override { return commands.dispatch(id); }
    bool OnUpdateCommand(fw::CommandState& s) override { return commands.update(s); }
    void OnUpdate(fw::View*, long, void*) override { ++updates; }
};

// The application at the end of the route.
class TestApp : public fw::CommandTarget {
public:
    fw::CommandMap commands;
    bool OnCommand(int id) override { return commands.dispatch(id); }
    bool OnUpdateCommand(fw::CommandState& s) override { return commands.update(s); }
};

// Runs the deletions that deleteLater left for the event loop.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace uitest
