#pragma once
// A floating tool window of the counter screens: a caption, a resizing frame and one
// placeholder (8853) on which the screen places the customer or the workstation pane.
#include "framework/dialogs/CDorvoDialog.h"

class CDlgPannelloBanco : public CDorvoDialog {
    Q_OBJECT
public:
    enum { IDD = 8047, IDC_SEGNAPOSTO = 8853 };

    explicit CDlgPannelloBanco(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgPannelloBanco() override;

    // The pane on the placeholder, resized with the window.
    void Ospita(QWidget* pannello);
};
