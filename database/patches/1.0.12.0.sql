-- Brings a database of version 1.0.11 to version 1.0.12.

-- Site-movement states: the key procedure of their windows, its name cut as the causal's is
-- (GET_ID_CAUSALE_MOVIMENTO_IMP); it takes its keys from the states' sequence.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE "GET_ID_STATO_MOVIMENTO_IMP" returns (ID INTEGER) AS
BEGIN
  ID = NEXT VALUE FOR GEN_STATO_MOVIMENTO_IMPIANTO_ID;
END^
SET TERM ; ^

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.12.0' WHERE ID = 1;
