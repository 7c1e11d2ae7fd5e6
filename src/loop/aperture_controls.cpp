/*
 * Every input path funnels into the same pattern: a panel key, a panel click or a page request
 * snapshots the global aperture settings and constructionShown, changes them, calls GiveLensAHole,
 * and reports whether anything differs from the snapshot. PublishApertureState then builds one
 * string from everything the panel and the page show. It publishes and redraws only when that
 * string differs from the last one sent.
 */
#include "loop/aperture_controls.h"

#include "loop/measuring.h"
#include "model/aperture.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/aperture_panel.h"
#include "pictures/loupe.h"
#include "pictures/side_text.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "loop/page_port.h"
#include "loop/panels.h"

namespace {
// The value is used only by the shape, holes, lens and cover controls, where it is the choice's
// index or number as ApertureButtonAt reports it.
bool Apply(ApertureControl control, int value)
{
    const ApertureSettings before = aperture;
    const bool constructionBefore = constructionShown;
    switch (control) {
    case ApertureControl::smaller:
        StepHoleDiameter(-1);
        // The ideal pinhole is the end without a lens and needs no word.
        if (aperture.diameter == before.diameter && aperture.focalLength > 0)
            stopNote = CurrentTexts().stops.lensNeedsHole;
        break;
    case ApertureControl::larger:
        StepHoleDiameter(+1);
        // An unchanged diameter after a step up means D was already at its largest step.
        if (aperture.diameter == before.diameter) stopNote = CurrentTexts().stops.largestHole;
        break;
    case ApertureControl::shape: aperture.shape = static_cast<HoleShape>(value); break;
    case ApertureControl::holes: aperture.holes = value; break;
    case ApertureControl::lens:
        // While f is hidden, a lens button changes nothing, so Apply reports no change.
        if (!FocalLengthHidden()) aperture.focalLength = value;
        break;
    case ApertureControl::cover: aperture.cover = static_cast<HoleCover>(value); break;
    case ApertureControl::construction:
        if (ConstructionOffered()) constructionShown = !constructionShown;
        else SayRefusal(std::string(CurrentTexts().aperture.constructionHidden));
        break;
    }
    // GiveLensAHole runs before the comparison, so anything it adjusts counts toward the result.
    GiveLensAHole(aperture);
    return !(aperture == before) || constructionShown != constructionBefore;
}

// The page's requests, queued as keys no keyboard gives: 0xFF and a byte
// from 0xC0 on: the steps of D, then the shapes, the counts and the lenses.
constexpr unsigned char firstRequest = apertureRequestFirstCode >> 8;
// Each range starts where the previous one ends and is apertureChoices[i] codes long. For example,
// request firstRequest + 2 picks holeDiameters[2].
constexpr unsigned char shapeRequests = firstRequest + apertureChoices[0];
constexpr unsigned char holeRequests = shapeRequests + apertureChoices[1];
constexpr unsigned char lensRequests = holeRequests + apertureChoices[2];
constexpr unsigned char coverRequests = lensRequests + apertureChoices[3];
constexpr unsigned char constructionRequests = coverRequests + apertureChoices[4];
constexpr unsigned char lastRequest = constructionRequests + apertureChoices[5];
// The low byte of the first code must be the 0xFF prefix byte, and the six ranges must add up to
// apertureRequestCount.
static_assert((apertureRequestFirstCode & 0xFF) == 0xFF && lastRequest - firstRequest == apertureRequestCount);
// The prediction field's codes follow the aperture's.
static_assert(lastRequest <= (predictionDigitFirstCode >> 8));

bool ApplyPageRequest(unsigned char request)
{
    const ApertureSettings before = aperture;
    const bool constructionBefore = constructionShown;
    // Hole counts start at 1. The first lens request takes the lens out (f = 0) and the next ones
    // pick focalLengths[0] onwards. The first construction request hides the construction and the
    // later ones show it. While f is hidden, a lens request returns false before GiveLensAHole
    // runs.
    if (request < shapeRequests) aperture.diameter = holeDiameters[request - firstRequest];
    else if (request < holeRequests) aperture.shape = static_cast<HoleShape>(request - shapeRequests);
    else if (request < lensRequests) aperture.holes = request - holeRequests + 1;
    else if (request < coverRequests && !FocalLengthHidden())
        aperture.focalLength = request == lensRequests ? 0 : focalLengths[request - lensRequests - 1];
    else if (request < coverRequests) return false;
    else if (request < constructionRequests) aperture.cover = static_cast<HoleCover>(request - coverRequests);
    else if (ConstructionOffered()) constructionShown = request > constructionRequests;
    else SayRefusal(std::string(CurrentTexts().aperture.constructionHidden));
    GiveLensAHole(aperture);
    return !(aperture == before) || constructionShown != constructionBefore;
}
}  // namespace

bool ApplyApertureKey(const std::string& keyText)
{
    // A two-byte key with the 0xFF prefix is a page request and is handled whether or not the
    // panel is shown. Prefixed codes outside the aperture's range are refused here.
    if (keyText.size() == 2 && keyText[0] == '\xFF') {
        const auto request = static_cast<unsigned char>(keyText[1]);
        if (request >= firstRequest && request < lastRequest) return ApplyPageRequest(request);
        return false;
    }
    if (!SidePageShown() || !aperturePanelShown) return false;
    if (keyText == "+") return Apply(ApertureControl::larger, 0);
    if (keyText == "-") return Apply(ApertureControl::smaller, 0);
    // The Next functions report true whatever they changed, so the frame is always recomposed.
    if (keyText == "f") return NextHoleShape(), true;
    if (keyText == "h") return NextHoleCount(), true;
    if (keyText == "s" && !FocalLengthHidden()) return NextLens(), true;
    if (keyText == "u") return NextCover(), true;
    if (keyText == "x" && aperture.focalLength > 0) return Apply(ApertureControl::construction, 0);
    return false;
}

bool ApplyApertureClick(int x, int y)
{
    if (!SidePageShown() || !aperturePanelShown) return false;
    ApertureControl control = ApertureControl::smaller;
    int value = 0;
    // Apply runs only when the click hit a button.
    return ApertureButtonAt(x, y, control, value) && Apply(control, value);
}

void PublishApertureSteps()
{
    std::string diameters, lenses;
    // The steps are joined with commas and no spaces: steps 1, 2 and 3 give "1,2,3".
    for (const int D : holeDiameters) diameters += (diameters.empty() ? "" : ",") + std::to_string(D);
    for (const int f : focalLengths) lenses += (lenses.empty() ? "" : ",") + std::to_string(f);
    PublishApertureSteps(diameters, lenses);
}

void PublishApertureState()
{
    std::string lines;
    for (const std::string& line : ApertureValueLines()) lines += line + "\n";
    // Only what changes is drawn and sent: a frame that leaves the panel as
    // it was neither redraws nor uploads the side page, nor refills the
    // page's controls.
    static std::string published;
    // The loupe's pixels while a lens is in: the wall's image changes with g, b and G.
    const std::vector<Colour> loupe = aperture.focalLength > 0 ? loupePixels : std::vector<Colour>{};
    std::string now = std::to_string(aperture.diameter) + " " + std::to_string(static_cast<int>(aperture.shape)) + " " +
                      std::to_string(aperture.holes) + " " + std::to_string(aperture.focalLength) + " " +
                      std::to_string(static_cast<int>(aperture.cover)) + " " + std::to_string(constructionShown) +
                      std::to_string(FocalLengthHidden()) + " " +
                      std::to_string(static_cast<int>(language)) + " " + std::to_string(SidePageShown()) +
                      std::to_string(aperturePanelShown) + "\n" + seriesNote + "\n" + lines;
    // The loupe's raw pixel bytes are appended, so a change in the pixels alone also publishes.
    now.append(reinterpret_cast<const char*>(loupe.data()), loupe.size() * sizeof(Colour));
    if (now == published) return;
    published = std::move(now);
    // A hidden f is not sent: the page's lens list shows "?" alone.
    PublishAperture(aperture.diameter, static_cast<int>(aperture.shape), aperture.holes,
                    FocalLengthHidden() ? -1 : aperture.focalLength, lines,
                    static_cast<int>(aperture.cover), constructionShown && ConstructionOffered());
    PublishLoupe(loupe, loupeWidth, loupeHeight);
    RedrawAperturePanel();
}
