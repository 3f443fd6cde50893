#pragma once

#include <QString>

// A new random GUID as 32 lower-case hexadecimal digits without separators: the form of a generated device id.
QString NewGuidHex();
