#pragma once

#include <QString>

// What every process of the app does before and right after its application object exists.
void PrepareProcess();  // before: rendering and web view attributes
void LoadResources();   // after: pictures, sounds and fonts

// Settings that the test driver gives on its command line; empty leaves the build's own.
void ConfigureServer(const QString& origin);      // REST under ORIGIN/api/v1/, the socket at ORIGIN
void ConfigureDataFolder(const QString& folder);  // where the stored entries live
