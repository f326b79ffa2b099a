// cursor_image.cpp: prints the pointer's current cursor image as the X server holds it, via
// XFixes: "WIDTH HEIGHT XHOT YHOT", then with --dump FILE also its pixels as a binary PPM
// (fully transparent pixels written as magenta).
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_image: cannot open the display\n");
        return 2;
    }
    int event = 0, error = 0;
    if (!XFixesQueryExtension(display, &event, &error)) {
        std::fprintf(stderr, "cursor_image: no XFixes extension\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_image: no cursor image\n");
        return 2;
    }
    std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) {
        FILE* out = std::fopen(argv[2], "wb");
        if (!out)
            return 2;
        std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
        for (int i = 0; i < image->width * image->height; ++i) {
            // Each pixel is premultiplied ARGB in an unsigned long.
            const unsigned long p = image->pixels[i];
            const unsigned char a = (p >> 24) & 0xff;
            unsigned char rgb[3] = {static_cast<unsigned char>((p >> 16) & 0xff),
                                    static_cast<unsigned char>((p >> 8) & 0xff), static_cast<unsigned char>(p & 0xff)};
            if (a == 0) {
                rgb[0] = 255;
                rgb[1] = 0;
                rgb[2] = 255;
            }
            std::fwrite(rgb, 1, 3, out);
        }
        std::fclose(out);
    }
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
