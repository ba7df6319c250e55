#pragma once
// The list of the discount bands, to manage them or to choose one (operation 6) or several
// (7). When bands go by article category a "Categoria" list above shows the bands of one
// category, its default band in colour.
#include "framework/lists/CDorvoListDialog.h"

class CScontoSet;
class CScontoCategoriaListSet;
class QComboBox;
class QLabel;

class CDlgListaSconti : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSconti)
public:
    // The keys of a chosen row in operation 7.
    static const QString SCONTO_ID;
    static const QString SCONTO_DESCRIZIONE;
    static const QString SCONTO_S1;
    static const QString SCONTO_S2;
    static const QString SCONTO_S3;
    static const QString SCONTO_S4;
    static const QString SCONTO_PROVVIGIONE;

    CDlgListaSconti();
    CDlgListaSconti(QWidget* parent, CDatabase* database);
    ~CDlgListaSconti() override;

    void SetCategoriaID(const QString& id);
    const QString& GetID() const { return m_strId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventCopy() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventMultiSelect() override;
    void OnOK() override;

    // The "Categoria" list changed.
    void OnSelchangeCategoria();

    QLabel* m_labelCategoria;
    QComboBox* m_comboCategoria;

private:
    void Build();
    QString Percentuale(const QString& text) const;
    void ScriviRiga(int row, const QString& id, const QString& descrizione, const QString* values,
                    bool predefinita);
    // Reads the band into the row (inserted there first when asked); false when it is gone.
    bool GestisciElementoLista(int row, const QString& id, bool insert);
    // Runs the form; the band's code after OK, a null text otherwise.
    QString RunForm(EDorvoWindowOperation operation, const QString& id, bool preset);

    QString m_strCategoria;
    QString m_strCategoriaCaller;
    QString m_strId;
    int m_nNumeroSconti = 0;
    int m_nPrecisione = 0;
    bool m_bCategorie = false;
};
