#pragma once
// Database error: what the ODBC layer used to raise, with the engine's own message.
#include <QString>
#include <exception>

class CDBException : public std::exception {
public:
    // What the system's code tells apart without reading the text.
    enum class Kind {
        Other,
        // A document's number is already taken in its progressive (E_NUMERO_DOCUMENTO), by a
        // save already committed or by one committing at the same moment.
        DocumentNumberTaken,
        // A text that is no number text written to a column that holds one (E_TESTO_NUMERO).
        NumberText,
        // A row refused by a primary key, unique constraint or unique index (SQL code -803).
        DuplicateKey,
        // A foreign key that names a row that does not exist (SQL code -530).
        MissingReference,
        // A row deleted, or its key changed, while other rows still refer to it (SQL code -530).
        ReferenceInUse,
        // The connection to the database ended under the program (the server stopped or
        // restarted, the network failed): told in Italian, the engine's text in
        // m_strEngineError. What was not committed was not saved.
        ConnectionLost,
        // A connection that could not be made (the server does not answer at its address): told
        // in Italian naming the server, the engine's text in m_strEngineError.
        ConnectionNotMade,
    };

    CDBException() = default;
    CDBException(long retCode, const QString& error, const QString& nativeOrigin = {});

    // The return code (the engine's SQL code when there is one, else -1 or 0).
    long m_nRetCode = 0;
    // The error text shown to the user: the engine's message as it stands, or the Italian
    // explanation of a refusal by a key (then the engine's text is in m_strEngineError).
    QString m_strError;
    // The engine's own text where m_strError explains it; empty otherwise.
    QString m_strEngineError;
    // The constraint or unique index that refused the row (DuplicateKey, MissingReference,
    // ReferenceInUse), as the engine named it.
    QString m_strConstraint;
    // The state and native error, "State:...,Native:...,Origin:[corvaBiz]".
    QString m_strStateNativeOrigin;
    // The database exception a trigger or procedure raised ("E_NUMERO_DOCUMENTO"), read from
    // the engine's text "exception N - NAME - message"; empty for any other error.
    QString m_strDbException;
    Kind m_kind = Kind::Other;

    const char* what() const noexcept override;

private:
    mutable QByteArray m_what;
};
