#pragma once
// The system's settings kept in table CONFIGURAZIONE (key CHIAVE, value VALORE), loaded
// into memory once the connection is open and handed out as text, int, long or bool.
// Keys are "/"-separated paths; the family "tabella/<table>/<field>" describes the
// additional fields of a table (CAdditionalParam).
#include <QMap>
#include <QString>

class CDataExchange;
class CDatabase;
class CConfigurazioneSet;

class CConfigAdministrator {
    friend class CApplicationAdministrator;

public:
    // One additional field of a table: its definition ("l=label|m=0/1|t=type") and, while
    // a dialog edits it, its value.
    class CAdditionalParam {
    public:
        enum EType { typeString = 0, typeYesNo = 1, typeInteger = 2 };

        QString ToStringKey() const;
        void FromStringKey(const QString& key);
        QString ToString() const;
        void FromString(const QString& text);
        QString ToStringType() const;
        void FromRecordset(const CConfigurazioneSet& rs);
        void ToRecordset(CConfigurazioneSet& rs) const;
        // False only for a mandatory text field with an empty value.
        bool Check() const;

        // Data exchange with the controls of the window (by id): the label with the text of
        // a label control; label and value (type 0: the text, with its length checked when
        // maxLength is above 0; other types: the integer, with the binder's message); the
        // integer value with a check box, whose caption becomes the label both ways. A
        // missing control is passed over.
        void DDX_Label(CDataExchange* pDX, int labelId);
        void DDX(CDataExchange* pDX, int labelId, int valueId, int maxLength);
        void DDX_Check(CDataExchange* pDX, int checkId);

        QString m_strTable;
        QString m_strName;
        int m_nType = typeString;
        QString m_strLabel;
        int m_nMandatory = 0;
        QString m_strValue;
        int m_nValue = 0;
    };

    virtual ~CConfigAdministrator();

    // Loads the table (the keys no longer in it are forgotten); FALSE when the connection
    // is not open or the table cannot be read (the error is shown).
    int Initialize(CDatabase* pDatabase);
    QString GetParam(const QString& key) const;
    // The value's leading integer (blanks skipped, optional sign); 0 when there is none.
    int GetParamAsInt(const QString& key) const;
    long GetParamAsLong(const QString& key) const;
    bool GetParamAsBool(const QString& key) const;
    // Writes every pair with a non-empty key in one transaction, all or nothing; the keys
    // in memory change only when the database did. False (the error is shown) on failure.
    bool UpdateParams(const QMap<QString, QString>& params, CDatabase* pDatabase);
    // The n-th "/"-separated segment (from 0); empty when there is none. The last segment
    // runs to the end of the text.
    static QString SlashSplit(const QString& text, int n);
    CAdditionalParam GetAdditionalParam(const QString& table, const QString& name) const;

protected:
    CConfigAdministrator();
    void Add(const QString& key, const QString& value);

private:
    QMap<QString, QString> m_params;
};
