// One generated file's bytes by its path, made once per test program and kept.
#pragma once

#include <string_view>

#include "tools/data/Encoders.h"

const Bytes& MadeFile(std::string_view path);
