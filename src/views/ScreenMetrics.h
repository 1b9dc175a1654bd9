// The screen and window-decoration sizes from which the views size their drawings, in pixels.
// The decoration sizes are those the Windows program read from the system (edges, caption, menu
// buttons); on Linux the window manager draws them, so fixed values of the same size stand in.
#pragma once

struct CScreenMetrics {
    int screenWidth = 1920;
    int screenHeight = 1080;
    int edgeWidth = 2;
    int edgeHeight = 2;
    int captionHeight = 23;
    int menuButtonHeight = 19;
};

// The primary screen's size with the fixed decoration sizes (the defaults without a screen).
CScreenMetrics GetScreenMetrics();
