#pragma once

namespace engine {

// Easing curves of tweens: progress t in [0, 1] to eased progress (back curves overshoot).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutBack, InOutQuint };

// Standard formulas; back curves use the overshoot 1.70158.
float Evaluate(Ease ease, float t);

}  // namespace engine
