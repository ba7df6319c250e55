// A library without entries. It depends on the plug-in with all four, so a look-up of an
// entry in this library must not answer with that library's entry.
extern "C" int CorvaTestPluginAllValue();

extern "C" int CorvaTestPluginNoneValue() {
    return CorvaTestPluginAllValue() + 1;
}
