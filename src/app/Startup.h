#pragma once

#include <QString>

// What every process of the app does before and right after its application object exists.
void PrepareProcess();        // before: rendering and web view attributes
void LoadResources();         // after: pictures, sounds and fonts
void KeepLargeBlocksApart();  // once the first frame is drawn: freed pictures go back to the system

class AppShell;

// Settings that the test driver gives on its command line; empty leaves the build's own.
bool ConfigureServer(const QString& origin);  // REST under ORIGIN/api/v1/, the socket at ORIGIN

// The device and the stored entries, kept in `dataFolder` (empty: the platform's own folder).
void OpenDevice(const QString& dataFolder);
void AttachDevice(AppShell& shell);
