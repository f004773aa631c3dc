#pragma once

#include <string>
#include <string_view>

#include "core/LanguageFont.h"

namespace qs {

// The text label a LocalizationTextSetting keeps current: the UI toolkit's text control
// implements it (or is adapted to it), tests use a plain record.
class LocalizedLabel {
public:
    virtual ~LocalizedLabel() = default;
    virtual void SetLabelText(std::string_view text) = 0;
    virtual void SetLabelFont(const LanguageFont& font) = 0;
    // The owning object's name, for the missing-key log line.
    virtual std::string LabelObjectName() const = 0;
};

}  // namespace qs
