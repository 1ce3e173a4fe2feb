/*
 * Checks how a command map answers state queries and runs commands by id. A command handler alone
 * makes its command known and enabled, while an update handler can set the state of an id even
 * without one. Running an id needs a command handler.
 */
#include "fw/core/commandmap.h"

#include <gtest/gtest.h>

TEST(CommandMap, StatesFollowTheHandlers) {
    fw::CommandMap map;
    map.on(1, [] {});
    map.on(2, [] {});
    map.onUpdate(2, [](fw::CommandState& s) { s.checked = true; });
    map.onUpdate(3, [](fw::CommandState& s) { s.checked = true; }); // no command handler
    map.onUpdate(4, [](fw::CommandState& s) { s.enabled = true; });

    struct Case {
        int id;
        bool known, enabled, checked;
    } cases[] = {
        {1, true, true, false}, {2, true, true, true},    {3, true, false, true},
        {4, true, true, false}, {5, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh state for each id keeps one handler's flags from leaking into the next case.
        fw::CommandState s;
        s.id = c.id;
        EXPECT_EQ(map.update(s), c.known) << c.id;
        EXPECT_EQ(s.enabled, c.enabled) << c.id;
        EXPECT_EQ(s.checked, c.checked) << c.id;
    }
    EXPECT_TRUE(map.dispatch(1));
    EXPECT_FALSE(map.dispatch(3));
}

TEST(CommandMap, ACommandTurnedOffIsNoLongerTheMaps) {
    fw::CommandMap map;
    int runs = 0;
    map.on(1, [&runs] { ++runs; });
    map.onUpdate(1, [](fw::CommandState& s) { s.checked = true; });
    map.on(2, [&runs] { runs += 10; });
    // This drops the update handler along with the command handler, so update() no longer knows
    // the id.
    map.off(1);
    map.off(7); // unknown: nothing happens
    fw::CommandState s;
    s.id = 1;
    EXPECT_FALSE(map.update(s));
    EXPECT_FALSE(map.handles(1));
    EXPECT_FALSE(map.dispatch(1));
    EXPECT_TRUE(map.dispatch(2));
    // Command 1 would add 1 and command 2 adds 10, so 10 means that the second ran once and the
    // first not at all.
    EXPECT_EQ(runs, 10);
}
