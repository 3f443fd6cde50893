#pragma once

#include <QString>

// The app's pictures, sounds and fonts: one resource file beside the program, which Qt maps into memory.
// Every page of it that has been read stays resident in the process until it is given back, though a decoded
// picture, a loaded font or a sound never reads its file again. Given back, a page is read anew from the
// system's file cache should it be needed after all: nothing that points into the file is lost.
namespace AssetFile {

// Registers the file under ":/"; false if it cannot be read.
bool Register(const QString& path);
// Gives back the pages of the file read so far. Only pages that the file itself backs are given back; where
// the platform cannot tell, or Qt had to copy the file into memory, nothing is.
void GiveBackReadPages();

}  // namespace AssetFile
