package com.brevona.jvmtest;

import com.brevona.engine.EngineRenderer;
import com.brevona.grubbins.AndroidJNI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;

/**
 * One run of libgrubbins.so in this JVM, driven as the Android host drives it.
 * Started by HostTest in a fresh JVM per scenario (the game starts once per
 * process); prints one line per check and exits non-zero when one failed.
 */
public final class Scenario {
    private final Checks checks;
    private final Path traceFile = Paths.get(System.getenv("GRUBBINS_TRACE"));

    private Scenario(String name) {
        checks = new Checks(name);
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("grubbins");
        Scenario s = new Scenario(args[0]);
        try {
            switch (args[0]) {
                case "launch": s.launch(); break;
                case "ads": s.ads(); break;
                case "lacking": s.lacking(); break;
                case "gl": s.gl(); break;
                case "touches": s.touches(); break;
                case "analytics-answered": s.analyticsAnswered(); break;
                case "analytics-missing": s.analyticsMissing(); break;
                case "analytics-hanging": s.analyticsHanging(); break;
                case "analytics-closed": s.analyticsClosed(); break;
                case "analytics-off": s.analyticsOff(); break;
                case "drawings": s.drawings(); break;
                default: s.checks.check(false, "known scenario " + args[0]);
            }
        } catch (Throwable t) {
            // A native that left an exception pending throws it here.
            t.printStackTrace(System.out);
            s.checks.check(false, "no Java exception escaped: " + t);
        }
        System.out.flush();
        System.exit(s.checks.failures() == 0 ? 0 : 1);
    }

    private List<String> trace() {
        return Checks.trace(traceFile);
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; i++) EngineRenderer.nativeRender();
    }

    private void start() {
        Checks c = checks;
        c.equal(0L, Probe.application(), "no application before the first start");
        EngineRenderer.nativeInit(640, 960);
        c.check(Probe.application() != 0, "nativeInit created the application");
        c.equal("null", Probe.renderDevice(), "without a current GL context the null device draws");
        render(2);
        c.equal("SplashActivity", Probe.runningLayer(), "the splash is the first scene");
    }

    // --- Launch, second start, input, pause and resume -------------------------

    private void launch() {
        Checks c = checks;
        start();
        c.equal(1, HostLog.count("hideMore"), "the splash asked the host once to hide the more-games button");
        List<String> t = trace();
        c.equal(1, Checks.count(t, "host hideMore"), "the host call is traced");
        c.equal(1, Checks.count(t, "scene SplashActivity"), "the splash started once");
        c.equal(1, Checks.count(t, "music BG Low.mp3 loop=1"), "the music started once");
        c.equal(1.0f, Probe.settingFloat("Scale_Ratio", -1), "Scale_Ratio is 1.0 after launch");
        c.equal(false, Probe.settingBool("Ad_Gravity_Bottom", true), "Ad_Gravity_Bottom is false after launch");
        c.equal(3, Probe.allSound(), "all_sound is 3 after launch");
        c.check(Probe.isMusicPlaying(), "the music plays");

        long app = Probe.application();
        Probe.watchNotification("event_come_to_foreground");
        EngineRenderer.nativeInit(640, 960);  // the surface was re-created
        render(2);
        t = trace();
        c.equal(app, Probe.application(), "a second nativeInit keeps the one application");
        c.equal(1, Checks.count(t, "music BG Low.mp3 loop=1"), "a second nativeInit does not restart the music");
        c.equal(1, Checks.count(t, "scene SplashActivity"), "a second nativeInit does not start the splash again");
        c.equal(3, Probe.allSound(), "a second nativeInit leaves all_sound alone");
        c.equal(1, Probe.notificationCount("event_come_to_foreground"), "the re-created surface posted the event once");
        c.check(Probe.isMusicPlaying(), "the music still plays");
        c.equal(1, HostLog.count("hideMore"), "no second splash, no second host call");

        Probe.watchTouches();
        EngineRenderer.nativeTouchesBegin(0, 320, 480);
        render(1);
        c.equal(1, Probe.activeTouches(), "a touch is down after nativeTouchesBegin");
        EngineRenderer.nativeTouchesMove(new int[] {0}, new float[] {330}, new float[] {470});
        render(1);
        EngineRenderer.nativeTouchesEnd(0, 330, 470);
        render(1);
        c.equal(0, Probe.activeTouches(), "no touch is down after nativeTouchesEnd");
        EngineRenderer.nativeTouchesBegin(1, 10, 10);
        EngineRenderer.nativeTouchesBegin(2, 20, 20);
        render(1);
        c.equal(2, Probe.activeTouches(), "two fingers down");
        EngineRenderer.nativeTouchesCancel(new int[] {1, 2}, new float[] {10, 20}, new float[] {10, 20});
        render(1);
        c.equal(0, Probe.activeTouches(), "a cancel lifts both");
        // Short arrays: only as many touches as the shortest array holds.
        EngineRenderer.nativeTouchesMove(new int[] {5, 6}, new float[] {1}, new float[] {1, 2});
        render(1);
        c.equal("[3, 1, 1, 2]", Arrays.toString(Probe.touchCounts()),
                "the scene's layers saw begins, moves, ends and cancels");

        Probe.watchBackKey();
        c.check(EngineRenderer.nativeKeyDown(4), "the game takes the back key");
        c.check(!EngineRenderer.nativeKeyDown(82), "the game leaves other keys to the host");
        render(1);
        c.equal(1, Probe.backKeyCount(), "the back key reached the scene once");

        EngineRenderer.nativeOnPause();
        c.check(!Probe.isAnimating(), "paused: the frame loop stops");
        c.check(!Probe.isMusicPlaying(), "paused: the music pauses");
        long frames = Probe.frameCount();
        render(3);
        c.equal(frames, Probe.frameCount(), "paused: frames do not advance the game");
        EngineRenderer.nativeOnResume();
        c.check(Probe.isAnimating(), "resumed: the frame loop runs");
        c.check(Probe.isMusicPlaying(), "resumed: the music plays on");
        render(1);
        c.equal(frames + 1, Probe.frameCount(), "resumed: frames advance again");
    }

    // --- The child's drawings, where the host finds them -----------------------

    private void drawings() throws Exception {
        Checks c = checks;
        start();
        Probe.openDesign();
        render(3);
        c.equal("Design", Probe.runningLayer(), "the design scene runs");
        EngineRenderer.nativeTouchesBegin(0, 150, 300);
        render(1);
        for (int i = 1; i <= 10; i++) {
            EngineRenderer.nativeTouchesMove(new int[] {0}, new float[] {150 + 30 * i}, new float[] {300 + 10 * i});
            render(1);
        }
        EngineRenderer.nativeTouchesEnd(0, 450, 400);
        render(1);

        // The host pauses the game: the last sure moment to keep the picture.
        EngineRenderer.nativeOnPause();
        Path folder = Paths.get(System.getenv("GRUBBINS_WRITABLE"), "drawings");
        List<Path> kept = waitForDrawings(folder, 1);
        c.equal(1, kept.size(), "one drawing in the writable folder's drawings/ after nativeOnPause");
        if (kept.size() == 1) {
            String name = kept.get(0).getFileName().toString();
            c.check(name.matches("drawing-\\d{8}-\\d{6}\\.png"), "the drawing is named by date and time: " + name);
            byte[] head = Arrays.copyOf(Files.readAllBytes(kept.get(0)), 24);
            c.check(head[1] == 'P' && head[2] == 'N' && head[3] == 'G', "the drawing is a PNG");
            java.nio.ByteBuffer size = java.nio.ByteBuffer.wrap(head, 16, 8);
            c.equal(640 + "x" + 960, size.getInt() + "x" + size.getInt(), "the drawing has the surface's size");
        }
        // Nothing painted since: a second pause keeps nothing.
        EngineRenderer.nativeOnResume();
        render(2);
        EngineRenderer.nativeOnPause();
        c.equal(1, Checks.countContaining(trace(), "log Design: the drawing is kept"), "kept once for one picture");
        EngineRenderer.nativeOnResume();
    }

    /** The drawings in the folder once at least `count` are there (the library writes them on a thread of its own). */
    private static List<Path> waitForDrawings(Path folder, int count) throws Exception {
        long until = System.nanoTime() + 60_000_000_000L;
        List<Path> found = List.of();
        while (System.nanoTime() < until) {
            if (Files.isDirectory(folder)) {
                try (java.util.stream.Stream<Path> files = Files.list(folder)) {
                    found = files.filter(p -> p.getFileName().toString().matches("drawing-.*\\.png")).sorted().collect(java.util.stream.Collectors.toList());
                }
                if (found.size() >= count) return found;
            }
            Thread.sleep(20);
        }
        return found;
    }

    // --- Touches that are not numbers, or far off the screen ------------------

    private void touches() {
        Checks c = checks;
        start();
        Probe.openDesign();
        render(40);
        c.equal("Design", Probe.runningLayer(), "the design scene runs");
        c.check(Probe.designStamps() >= 0, "its canvas is there");
        EngineRenderer.nativeTouchesBegin(0, Float.NaN, 100);
        render(1);
        c.equal(0, Probe.activeTouches(), "a finger down at no number is not heard");

        EngineRenderer.nativeTouchesBegin(0, 320, 480);
        render(1);
        c.equal(1, Probe.activeTouches(), "a finger down on the canvas");
        float[][] moves = {
            {Float.NaN, 480}, {320, Float.NaN}, {Float.POSITIVE_INFINITY, 480}, {Float.NEGATIVE_INFINITY, Float.NaN},
            {1e12f, 480}, {320, 480}, {Float.MAX_VALUE, Float.MAX_VALUE}, {320, 480}, {-Float.MAX_VALUE, 480},
        };
        for (float[] m : moves) {
            int before = Probe.designStamps();
            EngineRenderer.nativeTouchesMove(new int[] {0}, new float[] {m[0]}, new float[] {m[1]});
            render(1);
            int laid = Probe.designStamps() - before;
            String at = "a move to " + m[0] + ", " + m[1];
            if (Float.isNaN(m[0]) || Float.isNaN(m[1]) || Float.isInfinite(m[0]) || Float.isInfinite(m[1])) {
                c.equal(0, laid, at + " is dropped");
            } else {
                c.check(laid > 0 && laid < 2000, at + " stamps along the canvas only: " + laid + " stamps");
            }
            float[] brush = Probe.designBrush();
            c.check(Math.abs(brush[0]) < 1000 && Math.abs(brush[1]) < 1000,
                    at + ": the brush stays within reach of the canvas, at " + brush[0] + ", " + brush[1]);
        }
        c.equal(1, Probe.activeTouches(), "the finger is still down");
        EngineRenderer.nativeTouchesEnd(0, Float.NaN, Float.NaN);
        render(1);
        c.equal(0, Probe.activeTouches(), "a finger lifted at no number still lifts");
        c.equal(1, Checks.countContaining(trace(), "log input: a touch at a point that is not a number was dropped"),
                "the dropped touches are logged once");
        long frames = Probe.frameCount();
        render(2);
        c.equal(frames + 2, Probe.frameCount(), "the game runs on");
    }

    // --- Ad scaling, rewarded-video reports, every host call -------------------

    private void ads() throws Exception {
        Checks c = checks;
        start();
        AndroidJNI.ScaleMyView("90");
        float[] anchor = Probe.runningSceneAnchor();
        c.equal("[0.5, 0.0]", Arrays.toString(anchor), "banner at the top: the scene stands on its bottom centre");
        render(15);
        float[] half = Probe.runningSceneScale();
        c.near(0.955, half[1], 1e-3, "a quarter second in, the scene is half way to 0.91");
        c.equal(1.0f, half[0], "the width stays");
        render(15);
        c.near(0.91, Probe.runningSceneScale()[1], 1e-6, "after 0.5 s the scene is at 0.91");
        c.near(0.91, Probe.settingFloat("Scale_Ratio", -1), 1e-6, "Scale_Ratio is stored as 0.91");
        List<String> t = trace();
        c.equal(1, Checks.count(t, "setting Scale_Ratio=0.91"), "one write of the ratio");
        c.equal(1, Checks.count(t, "log 90 View Scale"), "the percent is logged");

        int writes = Checks.countContaining(t, "setting Scale_Ratio=");
        AndroidJNI.ScaleMyView("90");
        c.equal(0, Probe.runningSceneActions(), "the same value again starts nothing");
        render(30);
        c.near(0.91, Probe.runningSceneScale()[1], 1e-6, "the same value again changes nothing");
        c.equal(writes, Checks.countContaining(trace(), "setting Scale_Ratio="), "the same value again writes nothing");

        AndroidJNI.ScaleMyView("ninety");
        render(30);
        c.near(0.01, Probe.runningSceneScale()[1], 1e-6, "a non-numeric value scales to 0.01");
        c.near(0.01, Probe.settingFloat("Scale_Ratio", -1), 1e-6, "and stores 0.01");

        HostLog.clear();
        AndroidJNI.isAdColonyAdAvailable();
        c.equal(List.of("showMessageBox(AdColony ad Available, AdColony ad Available)"), HostLog.calls(),
                "a rewarded video is available: the host shows the message");
        c.equal(true, Probe.settingBool("isAdColonyAdAvailable", false), "isAdColonyAdAvailable stored true");
        Path settings = Paths.get(System.getenv("GRUBBINS_WRITABLE"), "settings.xml");
        c.check(Files.readString(settings).contains("isAdColonyAdAvailable"), "and flushed to the settings file");
        HostLog.clear();
        AndroidJNI.AdColonyVideoShown();
        c.equal(List.of("showMessageBox(AdColony Video Compelte, AdColony Video Compelte)"), HostLog.calls(),
                "the video was shown: the host shows the message");
        c.equal(false, Probe.settingBool("isAdColonyAdAvailable", true), "isAdColonyAdAvailable stored false");

        String[][] calls = {
            {"Show_Banner", "[getAd, adshow]"},
            {"Hide_Banner", "[getAd, adhide]"},
            {"ShowMoreButton", "[showMore]"},
            {"HideMoreButton", "[hideMore]"},
            {"HomeScreenPopup:1", "[mainScreenTrue]"},
            {"HomeScreenPopup:0", "[mainScreenFalse]"},
            {"ShowFullScreenAd", "[showInterstitialAd]"},
            {"ShowAdColonyAd", "[showAdColonyVideoAd]"},
            {"setMultiTouchOn:1", "[multitouchon]"},
            {"setMultiTouchOn:0", "[multitouchoff]"},
            {"My_LanguageCodeIs:7", "[call_multilang(7)]"},
        };
        for (String[] call : calls) {
            HostLog.clear();
            c.check(Probe.demo(call[0]), "demoClass knows " + call[0]);
            c.equal(call[1], HostLog.calls().toString(), call[0] + " reaches the host");
        }

        String text = "h\u00e9llo \ud83d\ude00 \u00fc";
        c.equal(text, Probe.roundTrip(text), "strings survive the trip through the JNI helper");
        c.equal(11, Probe.utf8Length("h\u00e9llo \ud83d\ude00"), "and are real UTF-8 inside (four bytes for the emoji)");

        HostLog.clear();
        c.check(!Probe.callStatic("com/brevona/grubbins/grubbins", "noSuchMethod", "()V"), "a missing method is reported");
        c.check(!Probe.callStatic("com/brevona/grubbins/NoSuchClass", "x", "()V"), "a missing class is reported");
        c.check(!Probe.callStatic("com/brevona/grubbins/grubbins", "hideMore", "()V"),
                "a method of another signature is missing too");
        c.check(Probe.callStatic("com/brevona/grubbins/grubbins", "hideMore", "()Lcom/brevona/grubbins/grubbins;"),
                "a present method is found and called");
        c.equal("[hideMore]", HostLog.calls().toString(), "only the present method ran");

        HostLog.clear();
        c.check(Probe.callFromNewThread("com/brevona/engine/EngineGLSurfaceView", "multitouchon", "()V"),
                "a thread the JVM did not start reaches the host");
        c.equal("[multitouchon]", HostLog.calls().toString(), "and the call ran");
        boolean stillAttached = false;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals("engine-native")) stillAttached = true;
        }
        c.check(!stillAttached, "the thread was detached from the JVM when it ended");
    }

    // --- A host that made a GL context current ---------------------------------

    private void gl() {
        Checks c = checks;
        c.check(Probe.makeGlContextCurrent(640, 960), "an OpenGL ES 2 context is current, as on the host's GL thread");
        EngineRenderer.nativeInit(640, 960);
        c.equal("gles2", Probe.renderDevice(), "with a current context the GL device draws");
        render(2);
        c.equal("SplashActivity", Probe.runningLayer(), "the splash is the first scene");
        Probe.coverScene(255, 0, 0);
        render(1);
        c.equal(0, Probe.glError(), "frames leave no GL error");
        c.equal(Long.toHexString(0xFF0000FFL), Long.toHexString(Probe.framePixel(320, 480)),
                "the scene is drawn into the host's surface");

        Probe.watchNotification("event_come_to_foreground");
        EngineRenderer.nativeInit(640, 960);  // the surface was re-created
        c.equal(1, Probe.notificationCount("event_come_to_foreground"), "the re-created surface posted the event");
        Probe.coverScene(0, 0, 255);
        render(1);
        c.equal(0, Probe.glError(), "frames after the re-creation leave no GL error");
        c.equal(Long.toHexString(0x0000FFFFL), Long.toHexString(Probe.framePixel(320, 480)),
                "and the scene is drawn again with the rebuilt GL state");
    }

    // --- A host that lacks classes and methods ---------------------------------

    private void lacking() {
        Checks c = checks;
        start();  // the splash's hideMore is missing: the game goes on
        List<String> t = trace();
        c.equal(1, Checks.count(t, "host hideMore"), "the missing call is still traced");
        c.check(Checks.countContaining(t, "hideMore ()Lcom/brevona/grubbins/grubbins; not found") == 1,
                "the missing method is logged");
        c.equal(0, HostLog.count("hideMore"), "nothing ran on the Java side");

        HostLog.clear();
        c.check(Probe.demo("Show_Banner"), "Show_Banner with a null ad object");
        c.equal("[getAd]", HostLog.calls().toString(), "no instance, so no adshow");
        HostLog.clear();
        Probe.demo("HomeScreenPopup:0");
        c.equal("[mainScreenFalse]", HostLog.calls().toString(), "a host method that throws ran");
        c.check(Checks.countContaining(trace(),
                "java exception after calling mainScreenFalse: java.lang.IllegalStateException: the popup is not ready") == 1,
                "its exception is logged and cleared");
        HostLog.clear();
        Probe.demo("ShowFullScreenAd");
        Probe.demo("My_LanguageCodeIs:7");
        Probe.demo("setMultiTouchOn:1");
        Probe.demo("ShowAdColonyAd");
        c.equal("[]", HostLog.calls().toString(), "methods of another signature and missing classes run nothing");
        t = trace();
        c.check(Checks.countContaining(t, "class com/brevona/engine/EngineGLSurfaceView not found") == 1,
                "a missing class is logged");

        AndroidJNI.isAdColonyAdAvailable();
        c.check(Checks.count(trace(), "log message box: AdColony ad Available: AdColony ad Available") == 1,
                "without the host's message box the message is logged");
        c.equal(true, Probe.settingBool("isAdColonyAdAvailable", false), "and the state is stored all the same");
        render(2);
        c.equal("SplashActivity", Probe.runningLayer(), "the game runs on");
    }

    // --- Analytics against the test's loopback server --------------------------

    /** The end of a wait for another thread or process: only a hang reaches it, a busy machine does not. */
    private static long hangGuard() {
        return System.nanoTime() + 120_000_000_000L;
    }

    /** Renders until every hit was answered (a hang guard, not a speed check). */
    private void renderUntilAnswered() throws InterruptedException {
        for (long guard = hangGuard(); Probe.pendingHttp() > 0 && System.nanoTime() < guard; ) {
            render(1);
            Thread.sleep(5);
        }
        render(1);
        checks.equal(0, Probe.pendingHttp(), "every hit was answered");
    }

    private void analyticsAnswered() throws InterruptedException {
        Checks c = checks;
        start();
        Probe.sendHit("Main_View");
        Probe.sendHit("Select_View");
        renderUntilAnswered();
        List<String> t = trace();
        c.equal(2, Checks.countContaining(t, "http GET "), "one GET per screen");
        c.equal(2, Checks.count(t, "http-done 200"), "both answered 200");
        c.equal(2, Checks.count(t, "log POST test1 completed"), "the tag is logged");
        c.equal(2, Checks.count(t, "log response code: 200"), "the status is logged");
        c.equal(2, Checks.count(t, "log response code: HTTP Status Code: 200, tag = POST test1"), "the status line");
        c.equal(2, Checks.count(t, "log Success. Thank You"), "thanks for a 200");
    }

    private void analyticsMissing() throws InterruptedException {
        Checks c = checks;
        start();
        Probe.sendHit("Design_View");
        renderUntilAnswered();
        List<String> t = trace();
        c.equal(1, Checks.count(t, "log response code: 404"), "the 404 is logged");
        c.equal(0, Checks.count(t, "log Success. Thank You"), "no thanks for a 404");
        c.equal(0, Checks.count(t, "log response failed"), "a 404 is an answer, not a failure");
    }

    private void analyticsHanging() throws InterruptedException {
        Checks c = checks;
        start();
        Probe.sendHit("Helloworld");
        Path marker = Paths.get(System.getenv("GRUBBINS_TEST_MARKER"));
        for (long guard = hangGuard(); !Files.exists(marker) && System.nanoTime() < guard; ) Thread.sleep(5);
        c.check(Files.exists(marker), "the server holds the request");
        long before = Probe.frameCount();
        render(120);
        c.equal(before + 120, Probe.frameCount(), "120 frames stepped while the request hung");
        c.equal(1, Probe.pendingHttp(), "the request is still out after them");
        c.equal(0, Checks.countContaining(trace(), "log POST test1 completed"), "and no answer was made up");
    }

    private void analyticsClosed() throws InterruptedException {
        Checks c = checks;
        start();
        long before = Probe.frameCount();
        Probe.sendHit("Leg_Care");
        renderUntilAnswered();
        List<String> t = trace();
        c.equal(1, Checks.count(t, "http-done 0"), "a refused connection completes with status 0");
        c.equal(1, Checks.count(t, "log response failed"), "and is logged as failed");
        c.equal(1, Checks.countContaining(t, "log error buffer: "), "with the client's error text");
        c.equal(0, Checks.count(t, "log Success. Thank You"), "no thanks");
        c.check(Probe.frameCount() > before, "frames went on meanwhile");
    }

    private void analyticsOff() {
        Checks c = checks;
        start();
        Probe.sendHit("Main_View");
        render(2);
        c.equal(0, Probe.pendingHttp(), "off: nothing is sent");
        c.equal(0, Checks.countContaining(trace(), "http GET "), "off: no GET in the trace");
    }
}
