/*
 * Remembers the current device without owning it; Current returns null once it is destroyed.
 */
#include "platform/Device.h"

#include <QPointer>

namespace {
QPointer<Device> current;
}

Device* Device::Current() { return current; }

void Device::SetCurrent(Device* device) { current = device; }
