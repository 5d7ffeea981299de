package com.brevona.jvmtest;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;

/**
 * The JVM test of libgrubbins.so: runs each Scenario in a fresh JVM (the game
 * starts once per process) with the library's environment, serves the
 * analytics hits on a loopback HTTP server, and checks what only the parent
 * can see: the requests that arrived and the child's standard output.
 *
 * System properties: java.library.path (folder of libgrubbins.so and
 * libgrubbins_probe.so, handed on to every scenario), grubbins.classpath.full and grubbins.classpath.lacking
 * (the stand-ins of a complete host and of one that lacks methods),
 * grubbins.assets (optional). Exits non-zero when a check failed.
 */
public final class HostTest {
    private static final String QUERY_MAIN_VIEW =
        "v=1&ul=en-us&t=appview&sr=320x480&an=Grubbins&a=448166238&tid=UA-00000000-1&aid=com.brevona.grubbins"
        + "&cid=GrubbinsUA-00000000-1&_u=.sB&av=49.1.1&_v=ma1b3&cd=Main_View&qt=2500&z=185";

    private final Checks checks = new Checks("host");
    private final List<String> requests = Collections.synchronizedList(new ArrayList<>());
    private final CountDownLatch release = new CountDownLatch(1);
    private Path marker;
    private HttpServer server;

    public static void main(String[] args) throws Exception {
        HostTest test = new HostTest();
        int failed = test.run();
        System.out.println(failed == 0 ? "all JVM checks passed" : failed + " JVM check(s) failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private int run() throws Exception {
        Path work = Files.createTempDirectory("grubbins-jvm");
        marker = work.resolve("held");
        startServer();
        try {
            String base = "http://127.0.0.1:" + server.getAddress().getPort();
            scenario(work, "launch", "full", "off");
            scenario(work, "ads", "full", "off");
            scenario(work, "lacking", "lacking", "off");
            scenario(work, "gl", "full", "off");
            scenario(work, "touches", "full", "off");
            scenario(work, "analytics-off", "full", "off");
            scenario(work, "drawings", "full", "off");

            requests.clear();
            String out = scenario(work, "analytics-answered", "full", base + "/answered/collect");
            List<String> got = new ArrayList<>(requests);
            checks.equal(2, got.size(), "the server got one hit per screen");
            checks.check(got.contains("GET /answered/collect?" + QUERY_MAIN_VIEW),
                    "the main menu's hit has the exact query: " + got);
            checks.check(got.contains("GET /answered/collect?" + QUERY_MAIN_VIEW.replace("cd=Main_View", "cd=Select_View")),
                    "the character select's hit differs only in its screen name");
            checks.equal(2, count(out, "Http Test, dump data: thanks\n"), "each answer's body is dumped to standard output");

            requests.clear();
            out = scenario(work, "analytics-missing", "full", base + "/missing/collect");
            checks.equal(1, requests.size(), "the 404 hit arrived");
            checks.equal(1, count(out, "Http Test, dump data: no such page\n"), "the 404 body is dumped");

            requests.clear();
            scenario(work, "analytics-hanging", "full", base + "/hanging/collect");
            checks.equal(1, requests.size(), "the hanging hit arrived (and was held while frames ran)");

            int closed;
            try (ServerSocket s = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
                closed = s.getLocalPort();
            }
            scenario(work, "analytics-closed", "full", "http://127.0.0.1:" + closed + "/collect");
        } finally {
            release.countDown();
            server.stop(0);
            deleteTree(work);
        }
        return checks.failures();
    }

    private void startServer() throws IOException {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 16);
        server.setExecutor(Executors.newCachedThreadPool(r -> {
            Thread t = new Thread(r, "loopback-http");
            t.setDaemon(true);
            return t;
        }));
        server.createContext("/answered/", e -> answer(e, 200, "thanks"));
        server.createContext("/missing/", e -> answer(e, 404, "no such page"));
        server.createContext("/hanging/", e -> {
            record(e);
            Files.writeString(marker, "held");
            try {
                release.await(60, TimeUnit.SECONDS);  // never answers while the test runs
            } catch (InterruptedException ignored) {
                Thread.currentThread().interrupt();
            }
            e.close();
        });
        server.start();
    }

    private void record(HttpExchange e) {
        requests.add(e.getRequestMethod() + " " + e.getRequestURI().getRawPath() + "?" + e.getRequestURI().getRawQuery());
    }

    private void answer(HttpExchange e, int status, String body) throws IOException {
        record(e);
        byte[] bytes = body.getBytes(StandardCharsets.UTF_8);
        e.sendResponseHeaders(status, bytes.length);
        try (OutputStream out = e.getResponseBody()) {
            out.write(bytes);
        }
    }

    /** Runs one scenario in a child JVM; returns its standard output. */
    private String scenario(Path work, String name, String host, String analyticsUrl) throws Exception {
        Path dir = Files.createDirectories(work.resolve(name));
        Path writable = Files.createDirectories(dir.resolve("writable"));
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        String classpath = System.getProperty("grubbins.classpath." + host);
        String libraries = System.getProperty("java.library.path");
        ProcessBuilder pb = new ProcessBuilder(java, "-Xcheck:jni", "-cp", classpath, "-Djava.library.path=" + libraries,
                "com.brevona.jvmtest.Scenario", name);
        Map<String, String> env = pb.environment();
        env.put("GRUBBINS_TRACE", dir.resolve("trace.txt").toString());
        env.put("GRUBBINS_WRITABLE", writable.toString());
        env.put("GRUBBINS_FAST", "1");
        env.put("GRUBBINS_SEED", "7");
        env.put("GRUBBINS_ANALYTICS_URL", analyticsUrl);
        env.put("GRUBBINS_TEST_MARKER", marker.toString());
        String assets = System.getProperty("grubbins.assets", "");
        if (!assets.isEmpty()) env.put("GRUBBINS_ASSETS", assets);
        pb.redirectErrorStream(false);
        pb.redirectError(dir.resolve("stderr.txt").toFile());
        Process p = pb.start();
        String out = readAll(p.getInputStream());
        boolean done = p.waitFor(300, TimeUnit.SECONDS);  // a hang guard, not a speed check
        if (!done) p.destroyForcibly();
        int code = done ? p.exitValue() : -1;
        System.out.print(out);
        checks.equal(0, code, "scenario " + name + " passed");
        String errors = String.join("\n", Checks.lines(dir.resolve("stderr.txt")));
        checks.check(!(out + errors).contains("in native method"),
                "scenario " + name + ": the JVM's JNI checks found nothing");
        if (code != 0) {
            System.out.println("--- trace of " + name + ":");
            for (String line : Checks.lines(dir.resolve("trace.txt"))) System.out.println(line);
            System.out.println("--- standard error of " + name + ":");
            for (String line : Checks.lines(dir.resolve("stderr.txt"))) System.out.println(line);
        }
        return out;
    }

    private static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream buffer = new ByteArrayOutputStream();
        in.transferTo(buffer);
        return buffer.toString(StandardCharsets.UTF_8);
    }

    private static int count(String text, String part) {
        int n = 0;
        for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.length())) n++;
        return n;
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> walk = Files.walk(root)) {
            walk.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
