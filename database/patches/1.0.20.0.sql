-- Brings a database of version 1.0.19 to version 1.0.20.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.20.0' WHERE ID = 1;
