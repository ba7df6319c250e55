#pragma once
// The payment, transport and additional-information panes of the document dialog, registered where the
// partner pane and the footer place them.
class CPannelliDocumento {
public:
    CPannelliDocumento() = delete;
    static void Registra();
    static void Rimuovi();
};
