#pragma once
// "Stampa catalogo": the print model of a catalogue, among the active models of its kind
// (category, article, family catalogues; any other kind lists the models without a family).
// The model chosen last for a kind is offered first next time ("Report_%02ld" of this window,
// per user); OK needs a model.
#include "framework/dialogs/CDorvoDialog.h"

class QComboBox;
class QPlainTextEdit;

class CDlgStampaCatalogo : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStampaCatalogo)
public:
    static constexpr UINT IDD = 10188;
    static constexpr int IDC_MODELLO = 10354;
    static constexpr int IDC_DESCRIZIONE = 10350;

    explicit CDlgStampaCatalogo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgStampaCatalogo() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;

    // The INFO_STAMPA family of a catalogue kind (empty for another kind).
    static QString Categoria(long tipo);

    long m_nModello = -1;    // the chosen model's NUMERO
    QString m_strDescrizione;
    long m_nTipo = -1;       // the catalogue's kind, set by the caller

    QComboBox* m_comboModello;
    QPlainTextEdit* m_editDescrizione;

private:
    void OnSelchangeModello();
    void ShowDescription();
};
