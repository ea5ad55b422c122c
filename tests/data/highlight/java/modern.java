/*
 * Reads orders and prints a summary. The block comment runs over lines.
 */
package org.example.orders;

import java.util.*;
import java.util.function.Function;

/** An order line; the documentation comment runs over
 *  two lines and holds {@code code} and @param tags. */
@FunctionalInterface
interface Pricing {
    double price(Order order);
}

public sealed interface Shape permits Circle, Square {}

record Order(String item, int quantity, double unitPrice) {
    Order {
        assert quantity >= 0 : "negative quantity";
    }
}

enum Status { OPEN, SHIPPED, CANCELLED }

public final class Summary<T extends Comparable<T>> {
    private static final long LIMIT = 1_000_000L;
    private static final int MASK = 0xFF_FF, FLAGS = 0b1010_0101;
    private static final double RATE = 1.5e-3, HALF = .5, WHOLE = 2D;
    private static final float SHARE = 0.25f;
    private static final char QUOTE = '\'', NEWLINE = '\n';

    @SuppressWarnings("unchecked")
    public static String describe(Object value) {
        var text = """
            Order report: "quoted" and \""" escaped
              indented line
            """;
        return switch (value) {
            case Integer i when i > 10 -> "large " + i;
            case String s -> s.isEmpty() ? "empty" : "text: \"" + s + "\"";
            default -> {
                yield text + value;
            }
        };
    }

    synchronized void total(List<Order> orders) throws InterruptedException {
        double sum = 0;
        for (Order order : orders) {
            if (order == null || !(order instanceof Order)) continue;
            sum += order.quantity() * order.unitPrice();
        }
        int shifted = MASK >>> 2 << 1;
        System.out.printf("%.2f%n", sum);  // a line comment
        try {
            Thread.sleep(10);
        } catch (IllegalStateException | UnsupportedOperationException e) {
            throw new RuntimeException(e);
        } finally {
            this.notifyAll();
        }
    }
}
