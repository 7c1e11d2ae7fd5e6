// Writes frames of given states as PNG files, for tests outside this build
// (the browser page) to compare their pictures with.
//
// Usage: spektrolin_frames DIRECTORY first | first@g,b,G[,HIDDEN] | b,G,X ...
// "first" writes first.png; "200,120,82" writes 200_120_82.png; a lesson's
// first frame "first@250,150,100" writes first@250_150_100.png, and
// "first@300,200,120,B" (B hidden) first@300_200_120_B.png. Any of them
// after "en:" is the English picture, written with that prefix. The aperture
// lesson's frames: "a10,kreis,3,0@200,120,80" (D, shape, holes, f @ b, G, X)
// writes a10_kreis_3_0@200_120_80.png, "a10,kreis,3,0@first" the first frame
// with that aperture. "paper:" before any of them: the picture for paper of
// that state, written with that prefix.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/lesson.h"

#include "frames.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIRECTORY first|b,G,X ...\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    for (int i = 2; i < argc; ++i) {
        // "paper:" before a state: its picture for paper (paper:200_120_82.png);
        // "en:" then: the same in English (en:first.png, en:200_120_82.png).
        const bool paper = std::strncmp(argv[i], "paper:", 6) == 0;
        const char* rest = argv[i] + (paper ? 6 : 0);
        const bool english = std::strncmp(rest, "en:", 3) == 0;
        language = english ? Language::english : Language::german;
        const std::string state = rest + (english ? 3 : 0);
        int b = 0, G = 0, X = 0;
        RgbPicture picture;
        std::string name = state;
        int g = 0;
        char hidden[8] = {};
        if (state == "first") {
            picture = FirstFrame();
        } else if (std::sscanf(state.c_str(), "first@%d,%d,%d,%7s", &g, &b, &G, hidden) >= 3) {
            // A lesson's first frame: its start values, and the values it hides.
            lesson = {};
            lesson.g = g, lesson.b = b, lesson.G = G;
            for (const char* at = hidden; *at; ++at)
                if (const char* found = std::strchr("gbGB", *at)) lesson.hidden[found - "gbGB"] = true;
            picture = FirstFrame();
            for (char& c : name)
                if (c == ',') c = '_';
        } else if (char shape[16] = {};
                   std::sscanf(state.c_str(), "a%d,%15[a-z],%d,%d@firs%1[t]", &lesson.aperture.diameter, shape,
                               &lesson.aperture.holes, &lesson.aperture.focalLength, hidden) == 5) {
            // The first frame of a lesson with an aperture: "a10,kreis,3,0@first".
            ReadHoleShape(shape, lesson.aperture.shape);
            picture = FirstFrame();
            for (char& c : name)
                if (c == ',') c = '_';
        } else if (char shape[16] = {};
                   std::sscanf(state.c_str(), "a%d,%15[a-z],%d,%d@%d,%d,%d", &lesson.aperture.diameter, shape,
                               &lesson.aperture.holes, &lesson.aperture.focalLength, &b, &G, &X) == 7) {
            // The aperture lesson: "a10,kreis,3,0@200,120,80" (D, shape, holes, f @ b, G, X).
            ReadHoleShape(shape, lesson.aperture.shape);
            picture = LaterFrame(b, G, X);
            for (char& c : name)
                if (c == ',') c = '_';
        } else if (std::sscanf(state.c_str(), "%d,%d,%d", &b, &G, &X) == 3) {
            picture = LaterFrame(b, G, X);
            name = std::to_string(b) + "_" + std::to_string(G) + "_" + std::to_string(X);
        } else {
            std::fprintf(stderr, "not a state: %s\n", state.c_str());
            return 2;
        }
        if (paper) picture = ShownPaper();  // with the lesson's hidden values
        lesson = {};
        if (!WritePng(directory + "/" + (paper ? "paper:" : "") + (english ? "en:" : "") + name + ".png", picture))
            return 1;
    }
    return 0;
}
