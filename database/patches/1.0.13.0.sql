-- Brings a database of version 1.0.12 to version 1.0.13.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.13.0' WHERE ID = 1;
