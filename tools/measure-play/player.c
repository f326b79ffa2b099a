/* player.c: presses the creatures on the game's board the way a player does: it looks at the
 * board every 250 to 333 ms and, when a creature is up, presses one of them.
 * Usage: player BOARD_X BOARD_Y SECONDS; the board's top-left drawing pixel on the screen. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t stopped = 0;
static void Stop(int signal_number) { (void)signal_number; stopped = 1; }

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: player BOARD_X BOARD_Y SECONDS\n");
        return 2;
    }
    const int left = atoi(argv[1]), top = atoi(argv[2]);
    const double end = Now() + atof(argv[3]);
    signal(SIGTERM, Stop);
    signal(SIGINT, Stop);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "player: no display\n");
        return 1;
    }
    srand(12345);
    int presses = 0;
    while (!stopped && Now() < end) {
        XImage* board = XGetImage(display, DefaultRootWindow(display), left, top, 256, 256, AllPlanes, ZPixmap);
        int up[16], count = 0;
        for (int cell = 0; board && cell < 16; ++cell) {
            int darkRed = 0; /* only a creature has dark red; the struck bursts have none */
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    darkRed += (XGetPixel(board, cell % 4 * 64 + x, cell / 4 * 64 + y) & 0xFFFFFF) == 0x800000;
            if (darkRed >= 20)
                up[count++] = cell;
        }
        if (board)
            XDestroyImage(board);
        if (count > 0) {
            const int cell = up[rand() % count];
            XTestFakeMotionEvent(display, -1, left + cell % 4 * 64 + 32, top + cell / 4 * 64 + 30, 0);
            XTestFakeButtonEvent(display, 1, True, 0);
            XTestFakeButtonEvent(display, 1, False, 0);
            XFlush(display);
            ++presses;
        }
        usleep((useconds_t)(250 + rand() % 84) * 1000);
    }
    printf("%d\n", presses);
    XCloseDisplay(display);
    return 0;
}
