#pragma once
// The field view of a JSON value of a content file, for the field tables' loaders.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldValue.h"

// The view lives as long as the JSON value it looks at.
FieldValue JsonField(const nlohmann::json& value);
