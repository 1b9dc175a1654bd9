// The screen and window-decoration sizes from which the views size their drawings, in pixels:
// what the Windows program read from the system (edges, caption, menu buttons). On Linux the
// window manager draws the frame: the edges are fixed, the caption and menu heights the style's.
#pragma once

struct CScreenMetrics {
    int screenWidth = 1920;
    int screenHeight = 1080;
    int edgeWidth = 2;
    int edgeHeight = 2;
    int captionHeight = 23;
    int menuButtonHeight = 19;
};

// The primary screen's size and the decoration sizes (the defaults without a screen).
CScreenMetrics GetScreenMetrics();
