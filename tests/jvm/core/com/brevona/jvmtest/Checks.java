package com.brevona.jvmtest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** Named checks that keep going after a failure and count what failed. */
final class Checks {
    private final String scope;
    private int failures = 0;

    Checks(String scope) {
        this.scope = scope;
    }

    void check(boolean ok, String what) {
        if (ok) {
            System.out.println("[" + scope + "] ok: " + what);
        } else {
            failures++;
            System.out.println("[" + scope + "] FAIL: " + what);
        }
    }

    void equal(Object expected, Object actual, String what) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(ok, what + " (expected " + expected + ", got " + actual + ")");
    }

    void near(double expected, double actual, double tolerance, String what) {
        check(Math.abs(expected - actual) <= tolerance, what + " (expected " + expected + ", got " + actual + ")");
    }

    int failures() {
        return failures;
    }

    /** Lines of a file, or none when it cannot be read. */
    static List<String> lines(Path file) {
        try {
            return Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (IOException e) {
            return new ArrayList<>();
        }
    }

    /** Trace lines without their "t=SECONDS " prefix. */
    static List<String> trace(Path file) {
        List<String> out = new ArrayList<>();
        for (String line : lines(file)) {
            int space = line.indexOf(' ');
            out.add(line.startsWith("t=") && space > 0 ? line.substring(space + 1) : line);
        }
        return out;
    }

    static int count(List<String> lines, String exact) {
        int n = 0;
        for (String l : lines) {
            if (l.equals(exact)) n++;
        }
        return n;
    }

    static int countContaining(List<String> lines, String part) {
        int n = 0;
        for (String l : lines) {
            if (l.contains(part)) n++;
        }
        return n;
    }
}
