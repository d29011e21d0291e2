// The browser subprocess named in CefSettings::browser_subprocess_path. The library checks that
// this file exists before it starts a renderer; the renderer itself runs inside the library on
// a thread of its own, so this program only ends at once.
int main() { return 0; }
