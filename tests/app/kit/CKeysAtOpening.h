#pragma once
// A person who presses one key as soon as a modal dialog is up, before
// touching anything: what the dialog answered and how it stood.
#include <functional>
#include <string>

class CKeysAtOpening
{
public:
    struct Seen
    {
        int result = -1;          // what show returned
        bool closed = false;      // the key ended the dialog
        bool cancelFirst = false; // Cancel stands left of OK, GTK's order
    };

    // show shows the dialog modally and returns its answer; key (a wx key
    // code) is pressed once it is placed on the screen, after a picture
    // named shot is kept.
    static Seen Press(const std::function<int()>& show, int key, const std::string& shot);
};
