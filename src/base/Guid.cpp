/*
 * Takes the digits from Qt's random UUID, leaving out braces and dashes.
 */
#include "base/Guid.h"

#include <QUuid>

QString NewGuidHex() { return QUuid::createUuid().toString(QUuid::Id128); }
