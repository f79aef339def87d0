class Point {
final int x;
final int y;
const Point(this.x, this.y);
Point.origin() : x = 0, y = 0;
Point.fromList(List<int> l) : this(l[0], l[1]);
}
