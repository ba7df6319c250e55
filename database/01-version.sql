-- The version of the database's schema: one row, the version of the program that made the
-- database or of the last patch script applied (each patch script raises it as its last
-- statement). A new database holds the program's own version.

CREATE TABLE VERSIONE_DATABASE (
    ID SMALLINT NOT NULL,
    VERSIONE VARCHAR(23) NOT NULL,
    CONSTRAINT PK_VERSIONE_DATABASE PRIMARY KEY (ID),
    CONSTRAINT CK_VERSIONE_DATABASE_RIGA CHECK (ID = 1)
);

INSERT INTO VERSIONE_DATABASE (ID, VERSIONE) VALUES (1, '1.0.21.0');

SET TERM ^ ;
CREATE PROCEDURE SP_DORVO_GET_VERSION
RETURNS (VERSIONE VARCHAR(23))
AS
BEGIN
    VERSIONE = NULL;
    SELECT VERSIONE FROM VERSIONE_DATABASE WHERE ID = 1 INTO :VERSIONE;
    SUSPEND;
END^
SET TERM ; ^
