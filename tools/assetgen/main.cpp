// main.cpp: zubi_assetgen OUTPUT_DIR — draws every picture and synthesises the strike sound.
#include "BeatSound.h"
#include "Cursor.h"
#include "Icon.h"
#include "ImageFiles.h"
#include "LetterGrid.h"
#include "Logo.h"
#include "Splash.h"
#include "SpriteSheet.h"
#include "WavFile.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace zubi::assetgen;

// Expects the output directory as its one argument, makes it with any missing parents, then draws
// each picture and the sound and writes them one after another. An exception on the way lands in
// the single catch, which prints its message and returns 1, while files already written stay on
// disk. A wrong argument count returns 2 before the disk is touched.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        if (!out.exists() && !QDir().mkpath(out.path()))
            throw std::runtime_error("cannot create the output directory");
        SavePalettePng(DrawSpriteSheet(), out.filePath("sprites.png"));
        SavePalettePng(DrawLetterGrid(), out.filePath("letters.png"));
        SaveRgbaPng(DrawCursor(), out.filePath("cursor.png"));
        // DrawIcon runs once for each size, and the size also fills %1: 16 gives icon16.png.
        for (int size : {16, 24, 32, 48, 64})
            SaveRgbaPng(DrawIcon(size), out.filePath(QStringLiteral("icon%1.png").arg(size)));
        SaveRgbPng(DrawLogo(), out.filePath("logo.png"));
        SavePalettePng(DrawSplash(), out.filePath("splash.png"));
        WriteWav(out.filePath("beat.wav").toStdString(), SynthesiseBeat(), BeatRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zubi_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
