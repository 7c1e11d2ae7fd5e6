#include "loop/aperture_controls.h"

#include "model/aperture.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/aperture_panel.h"
#include "pictures/side_text.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "loop/page_port.h"

namespace {
bool Apply(ApertureControl control, int value)
{
    const ApertureSettings before = aperture;
    switch (control) {
    case ApertureControl::smaller: StepHoleDiameter(-1); break;
    case ApertureControl::larger: StepHoleDiameter(+1); break;
    case ApertureControl::shape: aperture.shape = static_cast<HoleShape>(value); break;
    case ApertureControl::holes: aperture.holes = value; break;
    case ApertureControl::lens: aperture.focalLength = value; break;
    }
    return !(aperture == before);
}

// The page's requests, queued as keys no keyboard gives: 0xFF and a byte
// from 0xC0 on: the steps of D, then the shapes, the counts and the lenses.
constexpr unsigned char firstRequest = apertureRequestFirstCode >> 8;
constexpr unsigned char shapeRequests = firstRequest + apertureChoices[0];
constexpr unsigned char holeRequests = shapeRequests + apertureChoices[1];
constexpr unsigned char lensRequests = holeRequests + apertureChoices[2];
constexpr unsigned char lastRequest = lensRequests + apertureChoices[3];
static_assert((apertureRequestFirstCode & 0xFF) == 0xFF && lastRequest - firstRequest == apertureRequestCount);
// The prediction field's codes follow the aperture's.
static_assert(lastRequest <= (predictionDigitFirstCode >> 8));

bool ApplyPageRequest(unsigned char request)
{
    const ApertureSettings before = aperture;
    if (request < shapeRequests) aperture.diameter = holeDiameters[request - firstRequest];
    else if (request < holeRequests) aperture.shape = static_cast<HoleShape>(request - shapeRequests);
    else if (request < lensRequests) aperture.holes = request - holeRequests + 1;
    else aperture.focalLength = request == lensRequests ? 0 : focalLengths[request - lensRequests - 1];
    return !(aperture == before);
}
}  // namespace

bool ApplyApertureKey(const std::string& keyText)
{
    if (keyText.size() == 2 && keyText[0] == '\xFF') {
        const auto request = static_cast<unsigned char>(keyText[1]);
        if (request >= firstRequest && request < lastRequest) return ApplyPageRequest(request);
        return false;
    }
    if (!SidePageShown() || !aperturePanelShown) return false;
    if (keyText == "+") return Apply(ApertureControl::larger, 0);
    if (keyText == "-") return Apply(ApertureControl::smaller, 0);
    if (keyText == "f") return NextHoleShape(), true;
    if (keyText == "h") return NextHoleCount(), true;
    if (keyText == "s") return NextLens(), true;
    return false;
}

bool ApplyApertureClick(int x, int y)
{
    if (!SidePageShown() || !aperturePanelShown) return false;
    ApertureControl control = ApertureControl::smaller;
    int value = 0;
    return ApertureButtonAt(x, y, control, value) && Apply(control, value);
}

void PublishApertureSteps()
{
    std::string diameters, lenses;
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
    std::string now = std::to_string(aperture.diameter) + " " + std::to_string(static_cast<int>(aperture.shape)) + " " +
                      std::to_string(aperture.holes) + " " + std::to_string(aperture.focalLength) + " " +
                      std::to_string(static_cast<int>(language)) + " " + std::to_string(SidePageShown()) +
                      std::to_string(aperturePanelShown) + "\n" + seriesNote + "\n" + lines;
    if (now == published) return;
    published = std::move(now);
    PublishAperture(aperture.diameter, static_cast<int>(aperture.shape), aperture.holes, aperture.focalLength, lines);
    RedrawAperturePanel();
}
