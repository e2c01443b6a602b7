// The shell call behind openHelpPage, with the function to call given, so that a test can see
// its arguments without starting a browser.
#pragma once

#include <QString>
#include <windows.h>

namespace orvanel {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

void openPageThrough(ShellExecuteFunction shellExecute, const QString& address);

}
