#pragma once
// The payment and transport panes of the document dialog, registered where the partner pane
// and the footer place them.
class CPannelliDocumento {
public:
    CPannelliDocumento() = delete;
    static void Registra();
    static void Rimuovi();
};
