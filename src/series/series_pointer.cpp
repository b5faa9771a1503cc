// The spectrum of the series screens under the pointer: a tap on a bar selects it with
// Left and Right, a drag sets the selected bar's height with Up and Down.
#include "screens/pointer_areas.h"
#include "series/series_editing.h"
#include "state/program.h"

namespace fourierlab {

void AddSeriesSpectrumArea(Program& p, bool fineSteps) {
  SpectrumArea area;
  area.selectTowards = [&p](PointerPoint at) -> std::optional<InputEvent> {
    const std::optional<int> order = SeriesBarAt(at.x);
    if (!order) return std::nullopt;
    return SelectTowards(p.selectedHarmonic, *order, p.selectionStep);
  };
  area.amplitudeTowards = [&p, fineSteps](PointerPoint at) -> std::optional<InputEvent> {
    // The bar runs from the zero line at y 120 up to 120 - amplitude.
    const int order = SelectedOrder(p);
    const float lower = fineSteps && order == 1 ? -p.baseAmplitude : -kAmplitudeLimit;
    return StepTowards(p.harmonicAmplitude[static_cast<std::size_t>(order)], 120.0f - static_cast<float>(at.y),
                       AmplitudeStep(order, fineSteps), lower, kAmplitudeLimit);
  };
  AddSpectrumArea(p.display, std::move(area));
}

}  // namespace fourierlab
