/** A point on the plane. */
interface Point {
    x: number;
    y: number;
}

type Kind = "origin" | "other";

export function kindOf(p: Point): Kind {
    // The origin is special.
    return p.x === 0 && p.y === 0 ? "origin" : `other ${p.x}`;
}
