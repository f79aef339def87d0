class KorvaneClass {
  DateTime? createdAt;
  DateTime? day;
  List<DateTime>? history;

  KorvaneClass({
    this.createdAt,
    this.day,
    this.history,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      createdAt: DateTime.tryParse(json['created_at'] ?? ''),
      day: DateTime.tryParse(json['day'] ?? ''),
      history: json['history'] != null
          ? (json['history'] as List)
              .map<DateTime>((e) => DateTime.parse(e))
              .toList()
          : null,
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'created_at': createdAt?.toIso8601String(),
      'day': day?.toIso8601String(),
      'history': history?.map((e) => e.toIso8601String()).toList(),
    };
  }
}
