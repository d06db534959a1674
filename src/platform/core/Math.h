// Everything mathematical in one include.
#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Geometry.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Matrix4x4.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Random.h"
#include "platform/core/math/Vector.h"
