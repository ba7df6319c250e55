/*
 * Declares the form that edits one size; the caller presets the codes through the setters before
 * the form loads and reads them back through the getters after it closes.
 */
#pragma once
// The form of one size: its code and its scale (typed, or picked from the scale list).
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;

class CDlgTaglia : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTaglia)
public:
    enum {
        IDD = 8160,
        IDC_TAGLIA_AGGIUNGI_UNMEZZO = 9677,
        IDC_TAGLIA_DESCRIZIONE_SCALATAGLIE = 9678,
        IDC_TAGLIA_DESELEZ_SCALATAGLIE = 9679,
        IDC_TAGLIA_ID = 9680,
        IDC_TAGLIA_ID_SCALATAGLIE = 9681,
        IDC_TAGLIA_SELEZ_SCALATAGLIE = 9682,
    };

    explicit CDlgTaglia(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTaglia() override;

    void SetId(const QString& id) { m_strId = id; }
    QString GetId() const { return m_strId; }
    void SetIdScalaTaglie(const QString& id) { m_strIdScalaTaglie = id; }
    QString GetIdScalaTaglie() const { return m_strIdScalaTaglie; }

    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // These four are plain methods connected to the widgets' signals through lambdas in the
    // constructor.
    void OnTagliaSelezScalataglie();
    void OnTagliaDeselezScalataglie();
    void OnChangeTagliaIdScalataglie();
    void OnTagliaAggiungiUnmezzo();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the description of the scale code; always true.
    bool GetScalaTaglie();

private:
    bool ScriviTaglia(bool insert);

    QLineEdit* m_editId;
    QLineEdit* m_editIdScala;
    QLineEdit* m_editDescrizioneScala;
    // The codes and the description as last exchanged with the edits; DoDataExchange moves them
    // both ways.
    QString m_strIdScalaTaglie;
    QString m_strId;
    QString m_strDescrizioneScala;
    // The stored key of the size being modified, set by OnEventLoad and used by ScriviTaglia to
    // find the row. Both stay empty for the other operations.
    QString m_strIdCaricato;
    QString m_strIdScalaCaricato;
};
