// The codes of the private "user" message that the views, the frame and the palettes post one
// another (the first parameter of the message).
#pragma once

struct ViewMessage {
    enum : int {
        refreshMenus = 1,      // refresh the menus and the palette
        showLevel = 2,         // show or select a level; second parameter the level index
        applyLevelRecord = 3,  // apply the level record handed over by the section palette
        storeGrid = 4,         // store the grid object handed over by the plan palette or command
    };
};
