-- Indexes on PERSONID of MARKERING and UDLEVUDRUST for databases made before they were part of
-- the schema: the record card and the reports read a member's markings and lent equipment by
-- PERSONID. Run once with Dbopdat.
CREATE INDEX MARKERING_PERSONID ON MARKERING (PERSONID)
&
CREATE INDEX UDLEVUDRUST_PERSONID ON UDLEVUDRUST (PERSONID)
&
