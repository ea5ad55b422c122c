/**
 * A documentation comment over three lines.
 */
package org.example;

import java.util.*;

/* a block
   comment */ public class Demo$1 extends Object implements Runnable {
	private static final long SERIAL = 0x1FL;   // line comment "not a string"
    @Override
    public synchronized void run() throws Exception {
        int $value = 10L + 1.5e-3 + 5-3, my_var2 = 0;
        String s = "esc \" quote \\ back", t = """abc", e = "", f = "tab\there";
        char c = 'x', q = '\'', u = '\u0041', w = '"';
        Class k = null; boolean b = true != false; Object o = new Class[0];
        a >>>= 2; a >>= 1; a <<= 3; a >>> b; a >> b; a << 1; x && y || z; x |= 1; x &= 2;
        x ^= 3; x %= 4; x ^ y; x % y; x & y; x | y;
        i++; i--; i += 1; i -= 1; i *= 2; i /= 2; x == y; x <= y; x >= y; x < y; x > y;
        !x; ~x; a ? b : c; m[0] = {1}; a.b(); x = y * z / w;
        r = 1..2; h = 0xCAFEl;
        # \ ` é 😀 @
        /**/ x = 1; /* c */ y = 2; /** Doc */ z = 3; /* not *\/ closed */
        String z = "ünïcödé ✓ inside", d = 'é';
        "unterminated string
        'unterminated char
        "ends in a backslash\
    }
}
/** open
text */ int x;
/* open block

still open /* nested opener does not count
*/ done();
