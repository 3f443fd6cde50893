#pragma once

#include <QString>

// The layouts of the desktop's on-screen keyboard: its own in every language, but pads of the ten digits alone
// for whole numbers and codes and for mobile numbers. The keyboard's own digits pad adds its language's
// decimal separator and a language key, and a separator has no place in a whole number; its dial pad adds a
// star, a hash and a space, which no mobile number holds.
//
// Writes into `folder` one layout folder per language of the keyboard, each layout of which loads the
// keyboard's own, and answers the folder's address for the keyboard's layout path; empty when the keyboard's
// layouts cannot be found or the folder cannot be written, and the keyboard then keeps its own.
QString MakeKeyboardLayouts(const QString& folder);
