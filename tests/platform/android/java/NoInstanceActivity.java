// An activity that is not running yet: "getInstance" yields null.
public class NoInstanceActivity {
    public static Object getInstance() {
        return null;
    }

    public void showRate() { RecordedCalls.add("NoInstanceActivity.showRate"); }
}
