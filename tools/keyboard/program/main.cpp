// corvaKeyboard: the touch screen's keyboard, started by the counter screens.
#include "keyboard/CDorvoKeyboardApp.h"

int main(int argc, char** argv) {
    CDorvoKeyboardApp app(argc, argv);
    return app.Run();
}
