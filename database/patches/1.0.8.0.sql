-- Brings a database of version 1.0.7 to version 1.0.8.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.8.0' WHERE ID = 1;
