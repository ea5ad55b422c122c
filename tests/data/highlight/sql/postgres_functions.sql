-- A PostgreSQL extension script: functions with their attributes, an aggregate, an operator.
CREATE OR REPLACE FUNCTION area_of(shape polygon, scale float8 DEFAULT 1.0)
    RETURNS float8
    AS $$ SELECT area(shape::box) * scale $$
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE COST 10;

CREATE FUNCTION checksum(data bytea) RETURNS text
    AS 'MODULE_PATHNAME', 'checksum'
    LANGUAGE c STABLE LEAKPROOF;

CREATE AGGREGATE total_area(polygon) (
    sfunc = area_accum, stype = internal, parallel = safe
);

CREATE OPERATOR && (LEFTARG = polygon, RIGHTARG = polygon, PROCEDURE = overlaps_poly);

CREATE MATERIALIZED VIEW IF NOT EXISTS big_shapes AS
    SELECT id, area_of(outline) AS area FROM shapes WHERE area_of(outline) > 1e3
    WITH DATA;

INSERT INTO shapes (id, tags, info) VALUES (1, '{a,b}', '{"k": 1}'::jsonb)
    ON CONFLICT (id) DO NOTHING RETURNING id;
