// Everything mathematical in one include.
#pragma once

#include "platform/base/math/Color.h"
#include "platform/base/math/Geometry.h"
#include "platform/base/math/Mathf.h"
#include "platform/base/math/Matrix4x4.h"
#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Random.h"
#include "platform/base/math/Vector.h"
